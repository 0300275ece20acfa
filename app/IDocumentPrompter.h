#pragma once

#include <string>

/// @brief What a save asks the user: where, in which format, which species.
struct SaveRequest {
    enum FileType : int { TYPE_TEXT = 1, TYPE_BINARY = 2, TYPE_CHEMKIN = 4, TYPE_YAML = 64 };
    enum Range : int { RANGE_ALL = 8, RANGE_SELECTED = 16, RANGE_FILTERED = 32 };
    std::string path;
    int fileType = TYPE_TEXT;
    int range = RANGE_ALL;
};

/// @brief Every question and notice of a document's load and save.
///
/// Called on the user-interface thread only: the document carries the questions of its load
/// thread over and lets that thread wait for the answer. The viewer answers with real dialogs,
/// tests directly.
class IDocumentPrompter {
public:
    enum LoadErrorAnswer : int { ANSWER_ABORT, ANSWER_RETRY, ANSWER_IGNORE };
    enum Icon : int { ICON_INFORMATION, ICON_WARNING, ICON_ERROR };

    virtual ~IDocumentPrompter() = default;

    /// @brief Shows the small wait window with @p text, or changes its text.
    virtual void ShowProgress(const std::string& text) = 0;
    virtual void HideProgress() = 0;
    /// @brief The Abort/Retry/Ignore box after a failed text load, caption "Warning".
    virtual LoadErrorAnswer AskLoadError(const std::string& text) = 0;
    /// @brief A box with an OK button.
    virtual void ShowMessage(const std::string& text, const std::string& caption, Icon icon) = 0;
    /// @brief The save dialog, proposing @p request's path (the document's file) and file type
    /// (the format the document was read in); false when cancelled.
    virtual bool AskSaveTarget(SaveRequest& request) = 0;
    /// @brief A Yes/No question; true for Yes.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    /// @brief Closes the question box now shown, if any: its load was given up.
    virtual void CancelQuestion() {}
};
