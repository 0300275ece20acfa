/*
 * Looks up message texts by code under one mutex, falling back to an entry the constructor adds.
 */
#include "engine/ErrorRegistry.h"

namespace {
constexpr int kUnregistered = 9000000;
}

ErrorRegistry::ErrorRegistry() {
    m_texts.emplace(0, "No errors");
    m_texts.emplace(kUnregistered, "Nonregistered error");
}

ErrorRegistry& ErrorRegistry::Instance() {
    static ErrorRegistry registry;
    return registry;
}

void ErrorRegistry::Register(int code, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An existing entry is kept, so the first text registered for a code stays.
    m_texts.emplace(code, text);
}

std::string ErrorRegistry::Text(int code) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_texts.find(code);
    return it != m_texts.end() ? it->second : m_texts.at(kUnregistered);
}
