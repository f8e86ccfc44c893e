#include "engine/media/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace eng {

namespace {

void Why(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

bool SizeOk(long width, long height, std::string* why) {
  if (width <= 0 || height <= 0) {
    Why(why, "the picture has no pixels");
    return false;
  }
  if (width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide) {
    Why(why, "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", over " +
                 std::to_string(ImageDecoder::kMaxSide) + " on a side");
    return false;
  }
  return true;
}

std::optional<DecodedImage> DecodePng(std::string_view bytes, std::string* why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Why(why, std::string("png: ") + image.message);
    return std::nullopt;
  }
  if (!SizeOk(static_cast<long>(image.width), static_cast<long>(image.height), why)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    Why(why, std::string("png: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return out;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool warned = false;
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// A warning means damaged or cut-off data (libjpeg fills the rest with grey):
// such a picture is not taken.
void JpegMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level < 0 && !err->warned) {
    err->warned = true;
    (*cinfo->err->format_message)(cinfo, err->message);
  }
}

std::optional<DecodedImage> DecodeJpeg(std::string_view bytes, std::string* why) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  err.mgr.emit_message = JpegMessage;
  err.message[0] = '\0';
  // Made before setjmp and never reassigned after it, so a jump leaves it
  // intact; only the vector it points to grows.
  const auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    Why(why, std::string("jpeg: ") + err.message);
    return std::nullopt;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!SizeOk(static_cast<long>(cinfo.image_width), static_cast<long>(cinfo.image_height), why)) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
  pixels->resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels->data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  const bool warned = err.warned;
  const int width = static_cast<int>(cinfo.output_width), height = static_cast<int>(cinfo.output_height);
  jpeg_destroy_decompress(&cinfo);
  if (warned) {
    Why(why, std::string("jpeg: ") + err.message);
    return std::nullopt;
  }
  DecodedImage out;
  out.width = width;
  out.height = height;
  out.rgba = pixels;
  return out;
}

}  // namespace

ImageFormat ImageDecoder::Sniff(std::string_view bytes) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return ImageFormat::Png;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
      static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff)
    return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<DecodedImage> ImageDecoder::Decode(std::string_view bytes, std::string* why) {
  switch (Sniff(bytes)) {
    case ImageFormat::Png:
      return DecodePng(bytes, why);
    case ImageFormat::Jpeg:
      return DecodeJpeg(bytes, why);
    case ImageFormat::Unknown:
      break;
  }
  Why(why, bytes.empty() ? "the reply is empty" : "the reply is neither PNG nor JPEG");
  return std::nullopt;
}

}  // namespace eng
