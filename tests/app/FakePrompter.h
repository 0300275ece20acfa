/*
 * Stands in for the user: each question returns at once with an answer set beforehand in a public
 * field, and what was asked or shown is kept in other public fields for later inspection.
 */
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/IDocumentPrompter.h"

// Answers a document's questions from a script and records what it was asked.
class FakePrompter : public IDocumentPrompter {
public:
    // Consumed from the front, one per load error: with two queued, the third error gets
    // ANSWER_ABORT.
    std::deque<LoadErrorAnswer> loadErrorAnswers;
    bool saveAnswer = true;
    SaveRequest saveRequest;

    std::vector<std::string> progress;
    std::vector<std::string> loadErrors;
    std::vector<std::string> messages;  // "caption: text"

    void ShowProgress(const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        progress.push_back(text);
    }
    void HideProgress() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The marker shares the list with the progress texts, so their relative order stays
        // visible.
        progress.push_back("(hidden)");
    }
    LoadErrorAnswer AskLoadError(const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        loadErrors.push_back(text);
        if (loadErrorAnswers.empty()) return ANSWER_ABORT;
        const LoadErrorAnswer answer = loadErrorAnswers.front();
        loadErrorAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text, const std::string& caption, Icon) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        messages.push_back(caption + ": " + text);
    }
    bool AskSaveTarget(SaveRequest& request) override {
        // Copy the proposal first, because the next assignment overwrites the caller's request,
        // even when saveAnswer is false.
        proposedPath = request.path;
        proposedType = request.fileType;
        request = saveRequest;
        return saveAnswer;
    }

    bool Confirm(const std::string& text, const std::string& caption) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Questions go into the same list as plain messages, in call order.
        messages.push_back(caption + ": " + text);
        return confirmAnswer;
    }

    std::string proposedPath;  // what the last save dialog proposed
    int proposedType = 0;      // and the file type it showed first
    bool confirmAnswer = true;

private:
    std::mutex m_mutex;
};
