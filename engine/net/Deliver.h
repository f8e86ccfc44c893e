#pragma once
// Runs a request's callback so that nothing it throws escapes into the poll.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

namespace eng {

inline void DeliverReply(const HttpService::Callback& done, const HttpReply& reply, const std::string& url,
                         Log* log) {
  if (!done) return;
  try {
    done(reply);
  } catch (const std::exception& e) {
    if (log) log->Write("http: the callback for " + url + " threw: " + e.what());
  } catch (...) {
    if (log) log->Write("http: the callback for " + url + " threw");
  }
}

}  // namespace eng
