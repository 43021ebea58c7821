# Built-in endpoint defaults: deployment settings, overridable per installation by Endpoints.cfg.
# Each is a base address "scheme://host[:port]" without a trailing slash.
set(KD_ENDPOINT_VERSION_SERVICE "http://api.kardune.example" CACHE STRING "Version service base address (HTTP)")
set(KD_ENDPOINT_LAUNCHER_CONTENT "https://launcher.kardune.example" CACHE STRING "Banner pages base address (HTTPS)")
set(KD_ENDPOINT_PORTAL_GAME_SITE "http://portal.kardune.example" CACHE STRING "Portal launcher page base address (HTTP)")
set(KD_ENDPOINT_ACCOUNT_SITE "https://account.kardune.example" CACHE STRING "Account pages base address (HTTPS)")
set(KD_ENDPOINT_GAME_SITE_ROOT "https://www.kardune.example" CACHE STRING "Game web site root address (HTTPS)")

foreach(name VERSION_SERVICE LAUNCHER_CONTENT PORTAL_GAME_SITE ACCOUNT_SITE GAME_SITE_ROOT)
  set(value "${KD_ENDPOINT_${name}}")
  # The same rule the launcher applies to Endpoints.cfg, so a bad default fails the configure step.
  if(NOT value MATCHES "^https?://[A-Za-z0-9][-A-Za-z0-9.]*(:[0-9]+)?$")
    message(FATAL_ERROR "KD_ENDPOINT_${name} must be scheme://host[:port] without a path: '${value}'")
  endif()
  set_property(SOURCE Endpoints.cpp APPEND PROPERTY COMPILE_DEFINITIONS "KD_DEFAULT_${name}=\"${value}\"")
endforeach()
