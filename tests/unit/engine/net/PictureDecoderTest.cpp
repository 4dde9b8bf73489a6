/*
 * Checks that PictureDecoder turns PNG and JPEG bytes into RGBA pixels and refuses other bytes
 * with an error text, first through Decode, then through Complete on a whole web response, and
 * last through PictureJob on a worker thread. Good pictures come from the nettest encoders. The
 * helpers here build PNG chunks by hand or damage a good JPEG, to get files that an encoder would
 * not write.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "SamplePictures.h"
#include "engine/net/PictureJob.h"
#include "engine/picture/PictureDecoder.h"

using engine::PictureDecoder;
using engine::PictureJob;
using engine::WebResponse;
using engine::WebResult;

namespace {

// PNG stores its integers with the highest byte first: 5000 is 0x1388 and becomes the bytes 00 00
// 13 88.
void AppendBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The checksum a PNG chunk ends with, over its type and data.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    // Unsigned bytes matter: a signed char of 0x80 or more would be sign-extended and disturb the
    // upper bits of the checksum.
    for (unsigned char b : bytes) {
        crc ^= b;
        // If the low bit is 1, 0u - 1 is a mask of all ones and the polynomial is mixed in; if it
        // is 0, the mask is 0 and the step is a plain shift.
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// typeAndData must begin with the four-letter type. The length leaves those letters out while the
// checksum covers them, so "IDAT" alone makes a chunk of length 0.
void AppendChunk(std::string& png, const std::string& typeAndData) {
    AppendBigEndian(png, static_cast<uint32_t>(typeAndData.size() - 4));
    png += typeAndData;
    AppendBigEndian(png, Crc32(typeAndData));
}

// A well-formed PNG announcing a picture of width x height, whose image data is empty.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header = "IHDR";
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // Bit depth 8, colour type 6 (RGBA), then zeros for compression, filter and interlace. The
    // explicit length keeps those zero bytes, at which the string would otherwise end.
    header += std::string("\x08\x06\0\0\0", 5);
    AppendChunk(png, header);
    AppendChunk(png, "IDAT");
    AppendChunk(png, "IEND");
    return png;
}

// A good JPEG whose first huffman table claims more symbols than a table can hold.
std::string JpegWithOversizedHuffmanTable() {
    std::string jpeg = nettest::EncodeJpeg(nettest::Gradient(8, 8));
    const size_t table = jpeg.find("\xFF\xC4");
    // After the two marker bytes come two of length and one of table number, so offset 5 holds the
    // first two symbol counts. Setting both to 255 claims 510 symbols, over the limit of 256.
    if (table != std::string::npos) jpeg.replace(table + 5, 2, "\xFF\xFF");
    return jpeg;
}

} // namespace

TEST(PictureDecoderTest, DecodesPngAndJpegToRgba) {
    const engine::Texture original = nettest::Gradient(5, 3);
    std::string error;

    auto png = PictureDecoder::Decode(nettest::EncodePng(original), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 3);
    EXPECT_EQ(png->rgba, original.rgba);

    auto gray = PictureDecoder::Decode(nettest::EncodeGrayPng(2, 2, 90), error);
    ASSERT_TRUE(gray) << error;
    // The single gray level is repeated in red, green and blue, and alpha is opaque.
    EXPECT_EQ(gray->rgba, (std::vector<uint8_t>{90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255}));

    auto jpeg = PictureDecoder::Decode(nettest::EncodeJpeg(nettest::Gradient(16, 8)), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    // JPEG loses detail, so the size of the pixel data is checked and not its values.
    EXPECT_EQ(jpeg->rgba.size(), 16u * 8 * 4);
}

// Empty image-data chunks carry nothing: a PNG with them, before and between its data, is the
// same picture.
TEST(PictureDecoderTest, EmptyImageDataChunksChangeNothing) {
    const engine::Texture original = nettest::Gradient(5, 3);
    std::string png = nettest::EncodePng(original);
    // A whole chunk: length 0, the type, and the checksum of the type alone. The explicit length
    // keeps the leading zero bytes.
    const std::string empty("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
    // A chunk starts with its length, four bytes before the type that find() locates.
    const size_t data = png.find("IDAT") - 4;
    png.insert(data, empty + empty);
    png.insert(png.find("IEND") - 4, empty);
    std::string error;
    auto decoded = PictureDecoder::Decode(png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PictureDecoderTest, RefusesWhatIsNotAReadablePicture) {
    const std::string png = nettest::EncodePng(nettest::Gradient(8, 8));
    // The first four lack a PNG or JPEG signature; the last three have one and break further in.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"html page", "<html><body>404 Not Found</body></html>"},
        {"json", R"({"status":"OK"})"},
        {"gif", std::string("GIF89a\x01\0\x01\0\x80\0\0", 13)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"header only", PngHeaderOnly(4, 4)},
        {"jpeg huffman table over 256 symbols", JpegWithOversizedHuffmanTable()},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message left by one case cannot pass for the next.
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PictureDecoderTest, RefusesHugePicturesBeforeDecoding) {
    std::string error;
    EXPECT_FALSE(PictureDecoder::Decode(PngHeaderOnly(5000, 5000), error));
    // A small header without data is refused as well, so the dimensions in the message are what
    // show that the size was the reason.
    EXPECT_NE(error.find("5000x5000"), std::string::npos) << error;
}

TEST(PictureDecoderTest, CompletesOnlyPictureAnswers) {
    // Complete changes the response in place; the lambda returns it so that a case reads as one
    // call.
    auto answer = [](long status, std::string body, WebResult result = WebResult::Success) {
        WebResponse response;
        response.result = result;
        response.status = status;
        response.body = std::move(body);
        PictureDecoder::Complete(response);
        return response;
    };

    const WebResponse ok = answer(200, nettest::EncodePng(nettest::Gradient(2, 2)));
    EXPECT_EQ(ok.result, WebResult::Success);
    ASSERT_TRUE(ok.texture);
    EXPECT_EQ(ok.texture->width, 2);

    // An error page is never the picture, even when its body happens to be one.
    const WebResponse notFound = answer(404, nettest::EncodePng(nettest::Gradient(2, 2)));
    EXPECT_EQ(notFound.result, WebResult::ProtocolError);
    EXPECT_FALSE(notFound.texture);
    EXPECT_NE(notFound.error.find("404"), std::string::npos);

    EXPECT_EQ(answer(200, "<html></html>").result, WebResult::ProtocolError);

    const WebResponse offline = answer(0, "", WebResult::ConnectionError);
    EXPECT_EQ(offline.result, WebResult::ConnectionError);
    // A transfer that already failed passes through as it was: its empty body is not reported as a
    // bad picture.
    EXPECT_TRUE(offline.error.empty());
}

// A picture job decodes on its own thread: the answer is there once Done(), and a job dropped
// while it decodes waits for its thread instead of leaving it running on freed memory.
TEST(PictureJobTest, DecodesOnAWorkerAndCanBeDroppedMidWay) {
    WebResponse received;
    received.result = WebResult::Success;
    received.status = 200;
    received.body = nettest::EncodePng(nettest::Gradient(64, 48));
    PictureJob job(received);
    // Polls for at least five seconds before giving up, so a stuck job fails the test instead of
    // hanging it.
    for (int i = 0; i < 5000 && !job.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(job.Done());
    const WebResponse decoded = job.Take();
    EXPECT_EQ(decoded.result, WebResult::Success);
    ASSERT_TRUE(decoded.texture);
    EXPECT_EQ(decoded.texture->rgba, nettest::Gradient(64, 48).rgba);

    // A larger picture takes longer to decode, which makes it likelier that `dropped` is destroyed
    // at the end of its round while the worker is still busy.
    received.body = nettest::EncodePng(nettest::Gradient(1024, 1024));
    for (int i = 0; i < 4; ++i) {
        const PictureJob dropped(received);
    }
}
