/*
 * Reads the sign command's arguments into SignArguments in one pass over the list. Parser and
 * value() share one index, so an option's operand is consumed and then skipped by the loop. Each
 * item option splits its operand at colons, reads the page and position through anchorOf and
 * appends a PlacedItem with the next id and the size of the latest --font-size. The first bare
 * argument is the input. A second bare argument, an unknown option, a missing operand or a
 * malformed value ends the parse with nothing, as does a list without an input or -o.
 */
#include "cli/sign_arguments.h"

#include <charconv>
#include <cmath>

#include "cli/usage.h"
#include "pdf/write/date_style.h"

namespace quillet {

namespace {

// The whole text must be one finite number: "12" gives 12, while "", "12pt", "inf" and "nan" give
// nothing.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "P:X,Y" with P counted from 1: the zero-based page and the position.
struct Anchor {
    int64_t page;
    double x, y;
};

std::optional<Anchor> anchorOf(std::string_view pageText, std::string_view position) {
    auto page = number(pageText);
    size_t comma = position.find(',');
    // The page must be a whole number from 1 and is counted from 0 after: "2" gives index 1, while
    // "0" and "1.5" are refused.
    if (!page || *page < 1 || *page != static_cast<double>(static_cast<int64_t>(*page)) ||
        comma == std::string_view::npos)
        return std::nullopt;
    auto x = number(position.substr(0, comma));
    auto y = number(position.substr(comma + 1));
    // Position "10,20" gives x 10 and y 20; "10,20,5" fails because "20,5" is not a number.
    if (!x || !y) return std::nullopt;
    return Anchor{static_cast<int64_t>(*page) - 1, *x, *y};
}

// Splits at the first `count` colons; the last part keeps any further colons.
std::vector<std::string_view> splitColons(std::string_view text, size_t count) {
    // With fewer colons than count there are fewer parts: "1:10,20" split at 2 gives two parts,
    // and callers check the count.
    std::vector<std::string_view> parts;
    for (size_t i = 0; i < count; ++i) {
        size_t colon = text.find(':');
        if (colon == std::string_view::npos) break;
        parts.push_back(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    parts.push_back(text);
    return parts;
}

std::string unescapeLines(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n becomes a line break; any other backslash, a final one
        // included, is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    std::optional<SignArguments> run() {
        for (index_ = 0; index_ < args_.size(); ++index_)
            if (!take(args_[index_])) return std::nullopt;
        if (result_.input.empty() || result_.output.empty()) return std::nullopt;
        return std::move(result_);
    }

private:
    std::optional<std::string_view> value() {
        if (index_ + 1 >= args_.size()) return std::nullopt;
        return args_[++index_];
    }

    bool take(const std::string& arg) {
        // These flags take no operand; each assignment doubles as the true that take returns.
        if (arg == "--lock") return (result_.lock = true);
        if (arg == "--no-check") return !(result_.check = false);
        // An argument not starting with "--", other than -o, is the input, and "-x" counts as one;
        // a second such argument is refused.
        if (arg.rfind("--", 0) != 0 && arg != "-o") {
            if (!result_.input.empty()) return false;
            result_.input = arg;
            return true;
        }
        auto operand = value();
        if (!operand) return false;
        if (arg == "-o") return (result_.output = std::string(*operand), true);
        if (arg == "--password") return (result_.password = std::string(*operand), true);
        if (arg == "--font-size") return fontSize(*operand);
        if (arg == "--answer") return answer(*operand);
        if (arg == "--text") return text(*operand);
        if (arg == "--date") return date(*operand);
        if (arg == "--check") return mark(*operand, ItemKind::check);
        if (arg == "--cross") return mark(*operand, ItemKind::cross);
        if (arg == "--ink") return sized(*operand, ItemKind::signature, result_.inks);
        if (arg == kPictureArgument) return sized(*operand, ItemKind::image, result_.pictures);
        return false;
    }

    bool fontSize(std::string_view operand) {
        auto size = number(operand);
        if (!size || *size <= 0) return false;
        fontSize_ = *size;
        return true;
    }

    bool answer(std::string_view operand) {
        size_t equals = operand.find('=');
        if (equals == std::string_view::npos) return false;
        // Splits at the first '=': "a=b=c" gives field a the value "b=c".
        result_.answers.set(std::string(operand.substr(0, equals)), std::string(operand.substr(equals + 1)));
        return true;
    }

    PlacedItem& add(ItemKind kind, const Anchor& anchor) {
        PlacedItem item;
        // Ids count from 1 in order of appearance; the returned reference is invalidated by the
        // next push_back.
        item.id = static_cast<int64_t>(result_.items.size()) + 1;
        item.kind = kind;
        item.page = anchor.page;
        item.x = anchor.x;
        item.y = anchor.y;
        item.fontSize = fontSize_;
        result_.items.push_back(std::move(item));
        return result_.items.back();
    }

    bool text(std::string_view operand) {
        auto parts = splitColons(operand, 2);
        if (parts.size() != 3) return false;
        auto anchor = anchorOf(parts[0], parts[1]);
        if (!anchor) return false;
        // The text keeps any further colons: "1:10,20:a:b" places "a:b" on page index 0.
        add(ItemKind::text, *anchor).text = unescapeLines(parts[2]);
        return true;
    }

    bool date(std::string_view operand) {
        auto parts = splitColons(operand, 2);
        if (parts.size() < 2) return false;
        auto anchor = anchorOf(parts[0], parts[1]);
        // Without a style the long one is used; the date is today's at parse time, already
        // formatted.
        auto style = parts.size() == 3 ? dateStyleFromName(parts[2]) : DateStyle::long_;
        if (!anchor || !style) return false;
        add(ItemKind::date, *anchor).text = formatDate(*style, today());
        return true;
    }

    bool mark(std::string_view operand, ItemKind kind) {
        auto parts = splitColons(operand, 1);
        if (parts.size() != 2) return false;
        auto anchor = anchorOf(parts[0], parts[1]);
        if (!anchor) return false;
        PlacedItem& item = add(kind, *anchor);
        item.width = item.height = kMarkSide;
        return true;
    }

    // P:X,Y,W:FILE: an item W points wide whose content comes from FILE.
    bool sized(std::string_view operand, ItemKind kind, std::vector<PendingFile>& pending) {
        auto parts = splitColons(operand, 2);
        if (parts.size() != 3 || parts[2].empty()) return false;
        // The width follows the last comma: "1:10,20,50:sig.json" gives position 10,20 on page
        // index 0, width 50 and the file sig.json.
        size_t lastComma = parts[1].rfind(',');
        if (lastComma == std::string_view::npos) return false;
        auto anchor = anchorOf(parts[0], parts[1].substr(0, lastComma));
        auto width = number(parts[1].substr(lastComma + 1));
        if (!anchor || !width || *width <= 0) return false;
        PlacedItem& item = add(kind, *anchor);
        item.width = *width;
        pending.push_back({result_.items.size() - 1, std::string(parts[2])});
        return true;
    }

    const std::vector<std::string>& args_;
    size_t index_ = 0;
    double fontSize_ = kDefaultFontSize;
    SignArguments result_;
};

}  // namespace

std::optional<SignArguments> parseSignArguments(const std::vector<std::string>& args) {
    return Parser(args).run();
}

}  // namespace quillet
