// Conversation files of any content: the loader, the lookups, the starts and
// 200 frames of clicks, key presses and draws stay in bounds. The first byte
// is the message speed; the rest is the file.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "platform/MessageBox.h"
#include "strategy/GTalk.h"
#include "strategy/GTalkWindow.h"
#include "world_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A root without settings (no components of its own) holding a small world,
// the talk service and a graphics wrapper without a window.
struct World {
    GGame game{nullptr, 800, 528};
    GGraphics graphics{nullptr, 800, 528, true};
    GCountryTable countries{&game};
    GCharacterData chara{&game};
    GTalk talk{&game};
    std::string path;

    World()
    {
        worldfuzz::loadFixedWorld(countries, chara);
        game.countryTable = &countries;
        game.characterData = &chara;
        game.talk = &talk;
        game.graphics = &graphics;
        talk.init();
        pGraphics = &graphics;
        char name[] = "/tmp/kadrel-fuzz-talk-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        path = name;
    }
};

World& world()
{
    static World* w = [] {
        plat::setMessageBoxHeadless(true);
        auto* made = new World; // lives as long as the process
        std::atexit([] { std::remove(world().path.c_str()); });
        return made;
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    World& w = world();
    GTalk& talk = w.talk;
    if (FILE* f = std::fopen(w.path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    w.game.sysInfo.msgSpeed = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]));
    talk.loadTalkMessData(w.path.c_str());

    // Four conversations of 50 frames: found by the keys of a record, or started at its index.
    int frame = 0;
    const int count = static_cast<int>(talk.talkMessList.size());
    for (int round = 0; round < 4; ++round) {
        const int pick = count > 0 ? (round * 7 + data[0]) % count : 0;
        const TalkMessData r = count > 0 ? talk.talkMessList[static_cast<std::size_t>(pick)] : TalkMessData{};
        talk.closeTalk();
        const int found = talk.findTalkMess(r.key1, r.key2, r.kind, r.variant);
        talk.startTalk(round % 2 ? pick : found, r.key1, r.key2);
        talk.setLayout();
        for (int f = 0; f < 50; ++f, ++frame) {
            const std::uint8_t b = data[static_cast<std::size_t>(frame) % size];
            GSceneBase::prevLButton = GSceneBase::lButton;
            GSceneBase::lButton = b & 1;
            GSceneBase::keyEnter = (b >> 1) & 1;
            w.game.sizeChanged = (b >> 2) & 1;
            talk.calc();
            talk.draw();
        }
    }
    talk.closeTalk();
    return 0;
}
