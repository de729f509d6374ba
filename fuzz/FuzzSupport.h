#pragma once

#include <string>
#include <string_view>

// What the fuzz targets share: a scratch folder of their own, the content pack's location and
// a way to stop on a broken promise. Nothing here keeps state between inputs except the
// scratch folder's name.
namespace fuzz_support {

// A folder of this process's own (in memory where the system offers it), ending with '/';
// removed with everything in it when the process ends normally.
const std::string& scratchFolder();
// Removes everything inside the folder, keeping the folder.
void emptyFolder(const std::string& folder);
// Writes the bytes to the file, making its folders; aborts when it cannot.
void writeFile(const std::string& path, std::string_view bytes);
// The source tree's root, ending with '/', where data/ holds the content pack.
std::string contentRoot();
// An oracle found the reader wrong: says what and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);
// A reader's refusal must say why in one printable line: fails when `error` is empty or holds a
// control character.
void checkRefusal(const std::string& error);

} // namespace fuzz_support
