/*
 * Checks that an installation id is well formed and outlives the object that made it, and that
 * links from outside are screened and made fit for the log. Random UUIDs have to pass IsUuid, and
 * an id made by one InstallationId has to be found by another over the same folder. The link tests
 * print their failures through PrintableForLog, which keeps raw control bytes out of the test
 * output.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Files.h"
#include "platform/backend/DynamicLink.h"
#include "platform/backend/InstallationId.h"
#include "platform/backend/Uuid.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::backend;

TEST(Uuid, RandomUuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        auto id = RandomUuid();
        ASSERT_TRUE(id);
        EXPECT_TRUE(IsUuid(*id)) << *id;
        // In the 8-4-4-4-12 layout, index 14 opens the third group and holds the version digit.
        EXPECT_EQ((*id)[14], '4') << *id;
        // Index 19 opens the fourth group. The variant fixes its top two bits to 10, which leaves
        // 8, 9, a or b; the search is for lower case, so RandomUuid must write lower-case hex
        // here.
        EXPECT_NE(std::string("89ab").find((*id)[19]), std::string::npos) << *id;
        seen.insert(*id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Uuid, RecognisesOnlyTheCanonicalForm) {
    const std::pair<const char*, bool> cases[] = {
        {"123e4567-e89b-42d3-a456-426614174000", true},
        {"123E4567-E89B-42D3-A456-426614174000", true},
        {"123e4567e89b42d3a456426614174000", false},
        {"123e4567-e89b-42d3-a456-42661417400", false},
        {"123e4567-e89b-42d3-a456-42661417400g", false},
        {"../../etc/passwd-xxxxxxxxxxxxxxxxxxxx", false},
        {"", false},
    };
    for (auto [text, ok] : cases) EXPECT_EQ(IsUuid(text), ok) << text;
}

TEST(InstallationId, CreatedOnceThenFoundAgain) {
    testsupport::TempFolder data;
    std::string made;
    {
        // The inner block destroys this object, so the second one can learn the id only from what
        // Create left in the folder.
        InstallationId first(data.Path());
        EXPECT_FALSE(first.Id());
        std::string why;
        ASSERT_TRUE(first.Create(&why)) << why;
        made = *first.Id();
    }
    InstallationId again(data.Path());
    ASSERT_TRUE(again.Id());
    EXPECT_EQ(*again.Id(), made);
}

TEST(InstallationId, DamagedFileCountsAsAbsent) {
    // The third text is a UUID cut two digits short, 34 characters instead of 36.
    const char* contents[] = {"", "not an id\n", "123e4567-e89b-42d3-a456-4266141740", "\x01\x02\x03"};
    for (const char* text : contents) {
        testsupport::TempFolder data;
        ASSERT_TRUE(engine::Files::WriteAtomically(data.Path() / InstallationId::kFileName, std::string_view(text)));
        InstallationId id(data.Path());
        EXPECT_FALSE(id.Id()) << text;
    }
}

TEST(DynamicLink, OnlyThisGamesSchemeOfBoundedLengthWithoutControlCharacters) {
    struct Case {
        std::string link;
        bool accepted;
    };
    // The prefix is 21 characters long, so kMaxLinkLength - 21 letters make a link of exactly the
    // limit, which passes; one letter more is refused.
    const Case cases[] = {
        {"pellory-hair-salon://customer/3", true},
        {"pellory-hair-salon://", true},
        {"pellory-hair-salon://x?a=1&b=%20", true},
        {"Pellory-Hair-Salon://customer/3", false},
        {"pellory-hair-salon:/customer", false},
        {"https://pellory-hair-salon://x", false},
        {" pellory-hair-salon://x", false},
        {"pellory-hair-salon://x\nFAKE LOG LINE", false},
        {"pellory-hair-salon://x\x1b[31m", false},
        {"pellory-hair-salon://" + std::string(kMaxLinkLength - 21, 'a'), true},
        {"pellory-hair-salon://" + std::string(kMaxLinkLength - 20, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsGameLink(c.link, &why), c.accepted) << PrintableForLog(c.link);
        // A reason must be given exactly when the link is refused.
        EXPECT_EQ(why.empty(), c.accepted) << PrintableForLog(c.link);
    }
}

TEST(DynamicLink, LogTextHasNoControlCharactersAndIsBounded) {
    // The backslash is escaped as well, so a literal \x0a in the input can't be mistaken for an
    // escaped newline. The cut keeps 200 characters and adds three dots: 300 letters come out as
    // 203 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\nb", "a\\x0ab"},
        {"\x1b[2J", "\\x1b[2J"},
        {"back\\slash", "back\\x5cslash"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {std::string(300, 'z'), std::string(200, 'z') + "..."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PrintableForLog(in), out);
}

}  // namespace
