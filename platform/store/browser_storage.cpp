/*
 * Mirrors a folder to IndexedDB through asynchronous FS.syncfs calls, whose progress is kept in
 * Module.curbsideStorage. The constructor creates that object, and saving depends on it.
 */
#include "platform/store/browser_storage.h"

#include <emscripten.h>

#include "platform/store/store.h"

namespace cb {

namespace {

// The state lives on the page's Module object; the callbacks of FS.syncfs set it.
EM_JS(void, MountIndexedDb, (const char* dir), {
  var path = UTF8ToString(dir);
  var s = Module.curbsideStorage = {loaded : false, busy : false, again : false};
  try {
    FS.mkdirTree(path);
  } catch (e) {
  }
  FS.mount(IDBFS, {}, path);
  FS.syncfs(
      true, function(err) {
        if (err) console.error('storage: could not read the saved progress from IndexedDB: ' + err);
        // Set after a failed read too, so a caller polling loaded() does not wait forever.
        s.loaded = true;
      });
});

EM_JS(int, IndexedDbLoaded, (), { return Module.curbsideStorage && Module.curbsideStorage.loaded ? 1 : 0; });

EM_JS(void, PersistIndexedDb, (), {
  var s = Module.curbsideStorage;
  if (s.busy) {
    // A flag, not a count: however many requests arrive during a save, one follow-up covers them.
    s.again = true;
    return;
  }
  s.busy = true;
  var done = function(err) {
    if (err) console.error('storage: could not save the progress to IndexedDB: ' + err);
    if (s.again) {
      s.again = false;
      // busy stays true through the follow-up, so two saves never overlap.
      FS.syncfs(false, done);
    } else {
      s.busy = false;
    }
  };
  FS.syncfs(false, done);
});

}  // namespace

BrowserStorage::BrowserStorage(const std::string& dir) { MountIndexedDb(dir.c_str()); }

bool BrowserStorage::loaded() const { return IndexedDbLoaded() != 0; }

void BrowserStorage::PersistChanges(const Store& store) {
  const long long changes = store.changeCount();
  if (changes == persistedChanges_) return;
  // Recorded when the save is requested, not when it finishes.
  persistedChanges_ = changes;
  PersistIndexedDb();
}

}  // namespace cb
