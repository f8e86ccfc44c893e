#include "engine/render/MovieView.h"

#include <algorithm>

#include "engine/media/MoviePlayer.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

namespace eng::render {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() { vUv = aUv; gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 color;
void main() { color = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

}  // namespace

glm::vec4 FitInside(glm::ivec2 picture, glm::ivec2 viewport) {
  if (picture.x <= 0 || picture.y <= 0 || viewport.x <= 0 || viewport.y <= 0) return {0, 0, 0, 0};
  const float scale = std::min(static_cast<float>(viewport.x) / static_cast<float>(picture.x),
                               static_cast<float>(viewport.y) / static_cast<float>(picture.y));
  const float w = static_cast<float>(picture.x) * scale, h = static_cast<float>(picture.y) * scale;
  return {(static_cast<float>(viewport.x) - w) / 2, (static_cast<float>(viewport.y) - h) / 2, w, h};
}

MovieView::MovieView() {
  program_ = BuildProgram(kVertex, kFragment);
  uTex_ = glGetUniformLocation(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4,
                        reinterpret_cast<void*>(sizeof(float) * 2));
  glBindVertexArray(0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

MovieView::~MovieView() {
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void MovieView::Draw(const MoviePlayer& player, double seconds, glm::ivec2 viewport) {
  glViewport(0, 0, viewport.x, viewport.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (player.started() != startedSeen_) {  // a new movie: open it here too
    startedSeen_ = player.started();
    decoder_ = VideoDecoder::Open(player.path(), nullptr);
    textureSize_ = {0, 0};
  }
  if (!decoder_) return;
  const bool changed = decoder_->Advance(seconds);
  const glm::ivec2 size{decoder_->width(), decoder_->height()};
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (size != textureSize_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size.x, size.y, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 decoder_->rgb().data());
    textureSize_ = size;
  } else if (changed) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, decoder_->rgb().data());
  }
  const glm::vec4 r = FitInside(size, viewport);
  auto ndcX = [&](float px) { return px / static_cast<float>(viewport.x) * 2 - 1; };
  auto ndcY = [&](float px) { return px / static_cast<float>(viewport.y) * 2 - 1; };
  const float x0 = ndcX(r.x), x1 = ndcX(r.x + r.z), y0 = ndcY(r.y), y1 = ndcY(r.y + r.w);
  // The picture's rows run from the top: its first row goes at the quad's top.
  const float quad[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
  glUseProgram(program_);
  glUniform1i(uTex_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace eng::render
