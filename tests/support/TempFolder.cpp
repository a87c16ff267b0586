/*
 * Creates a uniquely named temporary folder and removes it with its contents on destruction.
 */
#include "support/TempFolder.h"

#include <stdexcept>
#include <string>

#include <unistd.h>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "salon-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Filesystem errors land here instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
