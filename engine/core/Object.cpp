#include "engine/core/Object.h"

namespace eng {

namespace {
std::int64_t g_next_id = 1;  // ids only need to be unique; one thread
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_next_id++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->alive = false; }

}  // namespace eng
