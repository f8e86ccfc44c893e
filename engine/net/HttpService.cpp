#include "engine/net/HttpService.h"

#include "engine/core/Engine.h"

namespace eng {

// Services are registered by their concrete type (CurlHttpService,
// FakeHttpService, ...): the game asks for the interface, so look it up.
HttpService* HttpService::Of(Engine& engine) {
  for (const auto& s : engine.services())
    if (auto* http = dynamic_cast<HttpService*>(s.get())) return http;
  return nullptr;
}

}  // namespace eng
