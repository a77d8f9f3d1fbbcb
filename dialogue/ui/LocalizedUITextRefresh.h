#pragma once
// How a language switch reaches the localized UI texts: the integration, which holds the
// components that localize UI texts, installs a hook that re-reads every one of them for the
// current language; the UIs call RefreshAll after switching. The hook outlives the stand-in's
// reset (it is a binding of code, not state of a run).

#include <functional>

namespace dialogue {

class LocalizedUITextRefresh {
public:
    using Hook = std::function<void()>;

    // Installs the hook (none: nothing to refresh) and answers the one it replaces.
    static Hook SetHook(Hook hook);
    static bool HasHook();
    // Runs the hook once, when one is installed.
    static void RefreshAll();
};

}  // namespace dialogue
