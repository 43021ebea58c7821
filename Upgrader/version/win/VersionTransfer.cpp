#include "version/win/VersionTransfer.h"

#include "version/VersionRequest.h"
#include "version/win/CurlHandles.h"

namespace kd::version {

TransferResult PostVersionRequest(const std::string& address, const std::string& body) {
  TransferResult transfer;
  const ScopedCurlGlobal global;
  ScopedCurlEasy easy(curl_easy_init());
  if (!easy) return transfer;
  CURL* t = easy.Get();
  curl_easy_setopt(t, CURLOPT_URL, address.c_str());
  curl_easy_setopt(t, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(t, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(t, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(t, CURLOPT_WRITEFUNCTION, &OnVersionReplyData);
  curl_easy_setopt(t, CURLOPT_WRITEDATA, &transfer.reply);
  transfer.code = curl_easy_perform(t);
  return transfer;
}

}  // namespace kd::version
