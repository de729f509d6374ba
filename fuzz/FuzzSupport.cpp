/*
 * Gives fuzz targets a scratch folder, file helpers and checks on error text. A broken expectation
 * ends in fail, which aborts so that the fuzzer sees a crash. The folder is made on the first
 * scratchFolder call and shared by the whole process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz_support {

namespace {

struct Scratch {
    std::string folder;
    Scratch() {
        std::error_code error;
        // Prefers the memory-backed /dev/shm when it is a writable folder.
        fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
        std::string pattern = (base / "ramparts-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern then holds the real name.
        if (!::mkdtemp(pattern.data())) {
            fail("cannot make a scratch folder");
        }
        folder = pattern + "/";
    }
    // Runs at normal exit only: abort skips it and leaves the folder behind.
    ~Scratch() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

} // namespace

const std::string& scratchFolder() {
    static Scratch scratch;
    return scratch.folder;
}

// Removes the entries but keeps the folder itself.
void emptyFolder(const std::string& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        fs::remove_all(entry.path(), error);
    }
}

void writeFile(const std::string& path, std::string_view bytes) {
    // An error here is not checked, but opening the file then fails and the stream test below
    // catches it.
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        fail("cannot write a scratch file");
    }
}

std::string contentRoot() {
    return std::string(RAMPARTS_SOURCE_DIR) + "/";
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz oracle: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void checkRefusal(const std::string& error) {
    if (error.empty()) {
        fail("a refusal must say why");
    }
    for (char c : error) {
        // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, and
        // count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            fail("a refusal holds a control character");
        }
    }
}

} // namespace fuzz_support
