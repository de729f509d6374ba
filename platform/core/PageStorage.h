#pragma once

namespace platform {

// In a browser page the save folder lives in memory, and only the page can copy it into the
// browser's storage (Module.onSaveWritten in web/page.js): a file written, renamed or removed
// there survives a reload only once the page has been asked. The copy runs after this returns,
// in the page's own time; the page never runs two at once and copies whatever changed by then.
// Natively nothing: files reach the system as they are written.
void storeSaveFolder();

} // namespace platform
