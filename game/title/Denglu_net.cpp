// The account panel of the title screen. The online services are not running: the log-in
// request is built and dropped, and the reply panel says the service is offline. Only the
// account name is remembered; the password is never stored.
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "title/Denglu.h"
#include "title/NetWriter.h"

namespace {
constexpr const char* kPassportKey = "Passport";
constexpr int kDengluRequest = 1003;  ///< the log-in request
}  // namespace

void Denglu::NetInit() {
    NetWriter::SetMd5Key(engine::Prefs::GetString("NetMd5Key"));
    NetWriter::SetUrl(engine::Prefs::GetString("NetUrl"));
    LinS& dd = LinS::DD();
    if (engine::Prefs::HasKey(kPassportKey)) dd.Passport = engine::Prefs::GetString(kPassportKey);
    // a password is never remembered: the player types it each time
    if (IPFPassport && !dd.Passport.empty()) IPFPassport->SetTextWithoutNotify(dd.Passport);
    if (IPFPassword) IPFPassword->SetTextWithoutNotify("");
}

void Denglu::BtnOpenDenglu() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (DLOb) DLOb->SetActive(true);
}

void Denglu::BtnCloseDenglu() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (DLOb) DLOb->SetActive(false);
}

void Denglu::BtnDenglu() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    std::string name = IPFPassport ? IPFPassport->text() : std::string();
    std::string password = IPFPassword ? IPFPassword->text() : std::string();
    if (name.empty() || password.empty()) {
        if (TNetHui) TNetHui->text = "请输入账号和密码。";
        if (NetHuiOB) NetHuiOB->SetActive(true);
        return;
    }
    ActionParam req;
    req.Put("Passport", name);
    // the password travels only under the password cipher of the online services, which is not
    // in this build: the request carries none and is not sent
    NetWriter::LastRequest = req;
    NetWriter::LastRequestId = kDengluRequest;
    engine::Log::Info("online: log-in request {} built for account {}; the service is offline, nothing sent",
                      kDengluRequest, name);
    LinS::DD().Passport = name;
    engine::Prefs::SetString(kPassportKey, name);
    engine::Prefs::Flush();
    if (IPFPassword) IPFPassword->SetTextWithoutNotify("");
    if (TNetHui) TNetHui->text = "网络服务暂未开放，请离线游戏。";
    if (NetHuiOB) NetHuiOB->SetActive(true);
}

void Denglu::BtnCloseNetHui() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (NetHuiOB) NetHuiOB->SetActive(false);
}
