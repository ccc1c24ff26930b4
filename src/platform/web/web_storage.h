#pragma once

namespace vm {

/// The browser keeps the data folder in memory; its persistent copy (IndexedDB)
/// is brought up to date only when asked. A no-op outside the browser.
class WebStorage {
  public:
    /// Writes the data folder back to persistent storage, after the write that
    /// just finished; writes asked for while one is under way are joined to it.
    static void Persist();
    /// Where the browser build keeps preferences and saves.
    static const char* DataDir() { return "/persistent/Vassenmoor"; }
};

}  // namespace vm
