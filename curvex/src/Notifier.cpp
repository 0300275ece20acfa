/*
 * Holds one process-wide notifier pointer and passes messages to it, or to a temporary message box
 * while it is null.
 */
#include "Notifier.h"

#include <atomic>

#include "MessageBoxNotifier.h"
#include "curvex/IGrapherNotifier.h"

namespace {

std::atomic<IGrapherNotifier*> s_notifier{nullptr};

}  // namespace

void Notifier::install(IGrapherNotifier* notifier) {
    s_notifier = notifier;
}

void Notifier::show(std::uintptr_t owner, const std::string& caption, const std::string& text) {
    // Loaded once, so a change from another thread cannot come between the null test and the call.
    IGrapherNotifier* notifier = s_notifier.load();
    if (notifier) {
        notifier->ShowMessage(owner, caption.c_str(), text.c_str());
        return;
    }
    MessageBoxNotifier boxes;
    boxes.ShowMessage(owner, caption.c_str(), text.c_str());
}

extern "C" void CurvexSetNotifier(IGrapherNotifier* notifier) {
    Notifier::install(notifier);
}
