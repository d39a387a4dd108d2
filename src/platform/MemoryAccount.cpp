/*
 * Finds accounts by a linear search in one process-wide deque and appends a new one when the name
 * is missing. Accounts are not removed, so the references and pointers handed out stay valid.
 */
#include "platform/MemoryAccount.h"

#include <deque>
#include <iterator>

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

MemoryAccount& memoryAccount(MemoryKind kind)
{
    // The names must follow the order of MemoryKind, since the enum value is the index. The
    // lookups by name run once, at the first call.
    static MemoryAccount* const kinds[] = {&memoryAccount("textures"), &memoryAccount("hit masks"),
                                           &memoryAccount("text canvases"), &memoryAccount("glyph caches"),
                                           &memoryAccount("sounds")};
    static_assert(std::size(kinds) == static_cast<std::size_t>(MemoryKind::Count));
    return *kinds[static_cast<std::size_t>(kind)];
}

} // namespace plat
