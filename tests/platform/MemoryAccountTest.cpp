/*
 * Follows one texture's bytes through the memory accounts: counted on creation, moved whole by
 * setAccount, and given back on destruction. Accounts are shared within the process, so each check
 * compares against a starting value.
 */
#include "platform/MemoryAccount.h"

#include <gtest/gtest.h>

#include "platform/Texture.h"

namespace {

TEST(MemoryAccount, ATextureIsCountedWhereItIsHeldUntilItGoes)
{
    plat::MemoryAccount& plain = plat::memoryAccount(plat::MemoryKind::Textures);
    plat::MemoryAccount& named = plat::memoryAccount("pictures TEST");
    EXPECT_EQ(&plat::memoryAccount("pictures TEST"), &named) << "one account a name";
    const std::int64_t plainBefore = plain.bytes(), namedBefore = named.bytes();
    {
        // 64 x 16 pixels and one opaque run a row.
        auto tex = plat::Texture::create(64, 16, plat::PixelFormat::A8R8G8B8);
        ASSERT_TRUE(tex);
        // 4096 bytes of pixels plus 4 for each of 16 rows make 4160.
        EXPECT_EQ(tex->heldBytes(), 64 * 16 * 4 + 16 * 4);
        EXPECT_EQ(plain.bytes() - plainBefore, tex->heldBytes());
        tex->setAccount(named);
        EXPECT_EQ(plain.bytes(), plainBefore);
        EXPECT_EQ(named.bytes() - namedBefore, tex->heldBytes());
        int pitch = 0;
        tex->lock(pitch)[0] = 0xFF000000u;
        tex->unlock();
        EXPECT_EQ(named.bytes() - namedBefore, tex->heldBytes()) << "an unlock holds no more";
    }
    // The texture went with the block above, so both accounts are back at their starting values.
    EXPECT_EQ(named.bytes(), namedBefore);
    EXPECT_EQ(plain.bytes(), plainBefore);
}

} // namespace
