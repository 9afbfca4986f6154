#include "Platform/Signing/UrlSigning.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 Now = 1700000000;
const QString Path = "models/chair%201.pak";
const QString AuthKey = "1700000600-4639dc588670101013c09d854e44d8c6-0-d6e070b3980d63e744e8b86f0983d4e0";

} // namespace

TEST(UrlSigning, MakesTheKeyThatAContentNetworkExpects)
{
    EXPECT_EQ(UrlSigning::MakeAuthKey(Path, "secret", Now), AuthKey);
}

TEST(UrlSigning, AcceptsAKeyOnlyForItsPathSecretAndTime)
{
    EXPECT_TRUE(UrlSigning::IsValidAuthKey(AuthKey, Path, "secret", Now + 600));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey(AuthKey, Path, "secret", Now + 601));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey(AuthKey, "models/table.pak", "secret", Now));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey(AuthKey, Path, "other", Now));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey("2" + AuthKey.mid(1), Path, "secret", Now));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey("", Path, "secret", Now));
    EXPECT_FALSE(UrlSigning::IsValidAuthKey(UrlSigning::MakeAuthKey(Path, "", Now), Path, "", Now));
}
