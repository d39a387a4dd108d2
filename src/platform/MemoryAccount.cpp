#include "platform/MemoryAccount.h"

#include <deque>

namespace plat {

namespace {

// A deque keeps every account where it was made.
std::deque<MemoryAccount>& accounts()
{
    static std::deque<MemoryAccount> all;
    return all;
}

} // namespace

MemoryAccount& memoryAccount(std::string_view name)
{
    for (MemoryAccount& a : accounts())
        if (a.name() == name) return a;
    return accounts().emplace_back(std::string(name));
}

std::vector<const MemoryAccount*> memoryAccounts()
{
    std::vector<const MemoryAccount*> out;
    for (const MemoryAccount& a : accounts()) out.push_back(&a);
    return out;
}

MemoryAccount& textureAccount()
{
    static MemoryAccount& a = memoryAccount("textures");
    return a;
}

MemoryAccount& maskBitsAccount()
{
    static MemoryAccount& a = memoryAccount("hit masks");
    return a;
}

MemoryAccount& textCanvasAccount()
{
    static MemoryAccount& a = memoryAccount("text canvases");
    return a;
}

MemoryAccount& glyphCacheAccount()
{
    static MemoryAccount& a = memoryAccount("glyph caches");
    return a;
}

MemoryAccount& soundAccount()
{
    static MemoryAccount& a = memoryAccount("sounds");
    return a;
}

} // namespace plat
