/*
 * Keeps one current report per thread; scopes nest, each restoring on destruction the report it
 * displaced.
 */
#include "engine/TextLoadReport.h"

namespace {
thread_local TextLoadReport* g_active = nullptr;
}  // namespace

TextLoadReport* TextLoadReport::Active() {
    return g_active;
}

TextLoadReport::Scope::Scope(TextLoadReport* report) : m_previous(g_active) {
    g_active = report;
}

TextLoadReport::Scope::~Scope() {
    g_active = m_previous;
}
