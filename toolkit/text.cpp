/*
 * Converts between UTF-8 bytes and the toolkit's UTF-16 text. fromUtf8 walks the bytes with
 * decoded(). A byte that begins no valid sequence becomes U+FFFD, and decoding goes on at the next
 * byte. A code point above U+FFFF becomes a surrogate pair. toUtf8 joins each high-low pair into
 * one code point and encodes every other unit with appendUtf8. It writes "?" for a lone half, so
 * its output never holds an encoded surrogate.
 */
#include "toolkit/text.h"

#include <cstdint>

namespace toolkit {
namespace {

constexpr char16_t replacement = u'\uFFFD';

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the sequence at utf8[at], and its length; 0 for one that is not valid.
std::pair<char32_t, std::size_t> decoded(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // a shorter sequence would have held it: an overlong one is not valid
    // The lead's high bits give the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four; a
    // continuation byte or 0xF8 and above as a lead is not valid.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the input is not valid; at < size, so the subtraction
    // cannot wrap.
    if (utf8.size() - at < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[at + i]);
        if (!isContinuation(byte)) return {0, 0};
        // Each continuation adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = code << 6 | (byte & 0x3F);
    }
    // An overlong form fails here: C0 80 decodes to 0, below 0x80.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {code, length};
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

String fromUtf8(std::string_view utf8) {
    String text;
    // Each byte yields at most one unit, since a four-byte sequence yields two, so this is enough.
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [code, length] = decoded(utf8, at);
        if (length == 0) {
            text += replacement;
            // Only the lead is skipped, so each stray byte of a broken sequence gets its own
            // U+FFFD.
            ++at;
            continue;
        }
        if (code < 0x10000) {
            text += char16_t(code);
        } else {
            // U+1F600 is 0xF600 past 0x10000: high 0xD800 + 0x3D, low 0xDC00 + 0x200.
            text += char16_t(0xD800 + ((code - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        at += length;
    }
    return text;
}

std::string toUtf8(StringView text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test keeps the read inside the text, and ++i consumes the low half.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(utf8, 0x10000 + (char32_t(unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            utf8 += '?';
        } else {
            appendUtf8(utf8, unit);
        }
    }
    return utf8;
}

}  // namespace toolkit
