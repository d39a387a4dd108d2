// The close request of the window, served by the running scene.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

bool GSceneBase::calcCloseRequest(int* answer)
{
    if (answer) *answer = -1;
    if (!pGame || !pGame->closeReq) return false;
    if (pGame->closeReqState == 1) {
        // The question never replaces another box: the request waits until
        // that box is answered, and the scene goes on meanwhile.
        if (GMessageBox::isOpen()) return false;
        GMessageBox::open("ゲームを終了します。"_sj, "よろしいですか？"_sj, "", MSGBOX_TWO_BUTTONS);
        pGame->closeReqState = 2;
        return true;
    }
    const bool click = prevLButton && !lButton;
    const int a = GMessageBox::calc(click);
    switch (a) {
    case 0:
        pGame->reqSceneNo = SCENE_QUIT;
        break;
    case 1:
        pGame->closeReq = 0;
        pGame->closeReqState = 0;
        break;
    }
    if (answer) *answer = a;
    return true;
}

bool GSceneBase::closeQuestionOpen() { return pGame && pGame->closeReq && pGame->closeReqState == 2; }
