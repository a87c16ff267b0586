// The sample skeleton of tests/fixtures/skeleton: six bones, six slots, a
// "default" skin and the skins "test", "default clothes", "Clothes1" and
// "Clothes2", six animations; its attachments sit on one 256x256 texture "atlas".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Files.h"
#include "engine/Texture.h"
#include "platform/skeleton/SkeletonJson.h"
#include "support/ReadFile.h"

namespace testsupport {

inline platform::skeleton::SkeletonJson SampleReader() {
    auto atlas = std::make_shared<engine::Texture>("atlas", 256, 256);
    return platform::skeleton::SkeletonJson(
        [atlas](std::string_view name) { return name == "atlas" ? atlas : nullptr; });
}

inline std::string SampleText() {
    auto text = testsupport::ReadText(SALON_TEST_FIXTURES "/skeleton/sample.json");
    EXPECT_TRUE(text) << "the sample skeleton is missing";
    return text.value_or("");
}

inline platform::skeleton::SkeletonDataRef LoadSample() {
    auto data = SampleReader().Read(SampleText(), "sample.json");
    EXPECT_TRUE(data) << "the sample skeleton did not load";
    return data;
}

}  // namespace testsupport
