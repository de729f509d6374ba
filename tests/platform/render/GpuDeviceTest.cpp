// Which device folders count as a graphics device a GL driver could use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/GpuDevice.h"

namespace fs = std::filesystem;

TEST(GpuDeviceTest, ARenderNodeACardOrTheVendorNodeCountsAndNothingElseDoes) {
    struct Case {
        std::vector<std::string> files;
        bool found;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"dri/by-path"}, false}, // the folder of links alone is no device
        {{"null", "fb0", "nvidiactl"}, false},
        {{"dri/renderD128"}, true},
        {{"dri/card0"}, true},
        {{"nvidia0"}, true},
    };
    // The folder name is fixed, so an earlier run may have left files under it.
    const fs::path root = fs::temp_directory_path() / "ramparts-gpu-device-test";
    for (const Case& c : cases) {
        // Without a fresh start, the dri/renderD128 of one case would still be there in the next,
        // and dri/card0 would pass without being recognised itself.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const std::string& file : c.files) {
            fs::create_directories((root / file).parent_path());
            // One-byte plain files play the devices, so the expected answers can't depend on real
            // device nodes.
            std::ofstream(root / file).put('\n');
        }
        EXPECT_EQ(platform::gpuDeviceFound(root.string()), c.found)
            << (c.files.empty() ? std::string("(none)") : c.files.front());
    }
    // Here the root itself is gone, not just empty, and the answer must still be false.
    fs::remove_all(root);
    EXPECT_FALSE(platform::gpuDeviceFound(root.string())) << "a missing folder";
}
