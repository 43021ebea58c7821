#pragma once
// The web pages the stand-in serves besides the version service: the launcher's banner page per
// language, the portal launcher page, the account pages and the game site's front page. Each
// page checks its query as the launcher builds it and answers anything else with an error
// page, so a wrong address shows in a test and on screen.
#include <optional>
#include <string>
#include <string_view>

namespace kd::standin {

struct PageReply {
  int status = 200;
  std::string html;  // UTF-8
};

// GET /launcher/banner?lang=en|de|tr (the launcher's banner queries).
PageReply BannerPage(std::optional<std::string_view> lang);
// GET /game/Launcher.aspx?Lang=en (the key with a capital L).
PageReply PortalLauncherPage(std::optional<std::string_view> lang);
// GET /language/setlanguage?lang=en-US|de-DE|tr-TR&ret=<http or https address>
PageReply SetLanguagePage(std::optional<std::string_view> locale, std::optional<std::string_view> ret);
// GET /sign/signup?language=en-US|de-DE|tr-TR&site_code=kadrune-c
PageReply SignUpPage(std::optional<std::string_view> locale, std::optional<std::string_view> siteCode);
// GET / (the game site the set-language page returns to).
PageReply GameSitePage();
// Any other address.
PageReply NotFoundPage(std::string_view target);

// Text made safe to place inside HTML text or a quoted attribute.
std::string HtmlEscape(std::string_view text);

}  // namespace kd::standin
