#include "Pages.h"

#include <array>

namespace kd::standin {
namespace {

// One row per language. bannerLang and locale are the keys the pages search by; the rest are texts
// placed in the page.
struct Language {
  std::string_view bannerLang;  // banner query value
  std::string_view locale;      // account page locale
  std::string_view htmlLang;
  std::string_view bannerHeading;
  std::string_view bannerText;
  std::string_view languageSet;  // "Language set to ..."
  std::string_view back;         // link text back to the game site
  std::string_view signUpHeading;
  std::string_view signUpText;
};

constexpr std::array<Language, 3> kLanguages{{
    {"en", "en-US", "en", "Kardune news", "The spring campaign has begun. Gather your guild and take the northern passes.",
     "Your language is now English.", "Back to the game site", "Join Kardune",
     "Create your account and choose your first hero."},
    {"de", "de-DE", "de", "Kardune-Neuigkeiten",
     "Der Frühjahrsfeldzug hat begonnen. Sammle deine Gilde und erobere die Nordpässe.",
     "Deine Sprache ist jetzt Deutsch.", "Zurück zur Spielseite", "Kardune beitreten",
     "Lege dein Konto an und wähle deinen ersten Helden."},
    {"tr", "tr-TR", "tr", "Kardune haberleri", "Bahar seferi başladı. Loncanı topla ve kuzey geçitlerini ele geçir.",
     "Diliniz artık Türkçe.", "Oyun sitesine dön", "Kardune'a katıl",
     "Hesabını oluştur ve ilk kahramanını seç."},
}};

// A missing value never equals a key, so it finds nothing, and so does a key in another case such
// as "EN".
const Language* ByBannerLang(std::optional<std::string_view> lang) {
  for (const Language& language : kLanguages)
    if (lang == language.bannerLang) return &language;
  return nullptr;
}

const Language* ByLocale(std::optional<std::string_view> locale) {
  for (const Language& language : kLanguages)
    if (locale == language.locale) return &language;
  return nullptr;
}

// Shown("a<b") gives "'a&lt;b'", while an absent value gives "(none)", so an empty value and a
// missing one read differently.
std::string Shown(std::optional<std::string_view> value) {
  return value ? "'" + HtmlEscape(*value) + "'" : std::string("(none)");
}

// heading and body go into the page as given, so callers escape any text taken from a request
// before passing it.
PageReply Page(int status, std::string_view htmlLang, std::string_view heading, const std::string& body) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"";
  html += htmlLang;
  html +=
      "\"><head><meta charset=\"utf-8\"><title>";
  html += heading;
  html +=
      "</title></head>\n<body style=\"background:#14171f;color:#e8e2d0;font-family:sans-serif;margin:24px\">\n"
      "<h1 style=\"color:#c8a24a\">";
  html += heading;
  html += "</h1>\n";
  html += body;
  html += "\n</body></html>\n";
  return {status, std::move(html)};
}

// Error pages are in English, whatever language was asked for.
PageReply BadQuery(std::string_view what) {
  return Page(400, "en", "Bad request", "<p>" + HtmlEscape(what) + "</p>");
}

}  // namespace

// Escapes the five characters that have meaning in text and in quoted attributes; for example "<a
// href='x'>" becomes "&lt;a href=&#39;x&#39;&gt;". Other bytes, UTF-8 included, pass unchanged.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

PageReply BannerPage(std::optional<std::string_view> lang) {
  const Language* language = ByBannerLang(lang);
  if (!language) return Page(404, "en", "No banner", "<p>There is no banner page for lang=" + Shown(lang) + ".</p>");
  return Page(200, language->htmlLang, language->bannerHeading, "<p>" + std::string(language->bannerText) + "</p>");
}

PageReply PortalLauncherPage(std::optional<std::string_view> lang) {
  // Matching is exact, so a missing Lang or "EN" gets the 404 page.
  if (lang != "en") return Page(404, "en", "No portal page", "<p>The portal page knows Lang=en only, not " + Shown(lang) + ".</p>");
  return Page(200, "en", "Kardune on the portal", "<p>Start Kardune from the portal: your passport is on its way.</p>");
}

PageReply SetLanguagePage(std::optional<std::string_view> locale, std::optional<std::string_view> ret) {
  const Language* language = ByLocale(locale);
  if (!language) return BadQuery("Unknown lang " + Shown(locale) + ".");
  // The scheme test is case-sensitive; the accepted address is escaped before it goes into the
  // href attribute.
  if (!ret || !(ret->starts_with("http://") || ret->starts_with("https://")))
    return BadQuery("ret must be an http or https address, not " + Shown(ret) + ".");
  return Page(200, language->htmlLang, "Kardune account",
              "<p>" + std::string(language->languageSet) + "</p>\n<p><a href=\"" + HtmlEscape(*ret) + "\">" +
                  std::string(language->back) + "</a></p>");
}

PageReply SignUpPage(std::optional<std::string_view> locale, std::optional<std::string_view> siteCode) {
  const Language* language = ByLocale(locale);
  if (!language) return BadQuery("Unknown language " + Shown(locale) + ".");
  // The locale is checked before the site code, so a request wrong in both names only the locale.
  if (siteCode != "kadrune-c") return BadQuery("Unknown site_code " + Shown(siteCode) + ".");
  return Page(200, language->htmlLang, language->signUpHeading, "<p>" + std::string(language->signUpText) + "</p>");
}

PageReply GameSitePage() { return Page(200, "en", "Kardune", "<p>The game's web site.</p>"); }

PageReply NotFoundPage(std::string_view target) {
  return Page(404, "en", "Not found", "<p>Nothing here: " + HtmlEscape(target) + "</p>");
}

}  // namespace kd::standin
