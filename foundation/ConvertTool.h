#pragma once
// Conversions between '|'-separated cell texts and arrays of int, float or string.
// An empty text stands for "no list": it converts to nothing, never to an empty array.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"

namespace zk {

class ConvertTool {
public:
    // `str` cut at every `split`, each piece converted. Nothing for an empty `str`. A piece that
    // does not convert (an empty piece included, for numbers) also gives nothing: with `error`
    // given, the reason is written there; otherwise it is logged.
    template <typename T>
    static std::optional<std::vector<T>> StringToAnyTypeArray(std::string_view str, char split,
                                                              std::string* error = nullptr) {
        if (str.empty()) return std::nullopt;
        std::vector<T> result;
        size_t start = 0;
        while (true) {
            size_t end = str.find(split, start);
            std::string_view piece =
                str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            std::optional<T> value = ConvertPiece<T>(piece);
            if (!value) {
                std::string why = "piece " + std::to_string(result.size() + 1) + " \"" +
                                  std::string(piece) + "\" of \"" + std::string(str) +
                                  "\" is not " + KindName<T>();
                if (error) {
                    *error = std::move(why);
                } else {
                    engine::Log::Error("ConvertTool: " + why);
                }
                return std::nullopt;
            }
            result.push_back(std::move(*value));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return result;
    }

    // Lists and arrays are the same growable vector here.
    template <typename T>
    static std::optional<std::vector<T>> StringToAnyTypeList(std::string_view str, char split,
                                                             std::string* error = nullptr) {
        return StringToAnyTypeArray<T>(str, split, error);
    }

    // Nothing for no array, "" for an empty one, else the elements joined by `split`.
    template <typename T>
    static std::optional<std::string> AnyTypeArrayToString(const std::optional<std::vector<T>>& array,
                                                           std::string_view split) {
        if (!array) return std::nullopt;
        return AnyTypeArrayToString(*array, split);
    }

    template <typename T>
    static std::string AnyTypeArrayToString(const std::vector<T>& array, std::string_view split) {
        std::string text;
        AppendArrayText(text, array, split);
        return text;
    }
    // The same text appended to `text`, for a caller that keeps its buffer.
    template <typename T>
    static void AppendArrayText(std::string& text, const std::vector<T>& array, std::string_view split) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (i > 0) text.append(split);
            AppendText(text, array[i]);
        }
    }

    template <typename T>
    static std::optional<std::string> AnyTypeListToString(const std::optional<std::vector<T>>& list,
                                                          std::string_view split) {
        return AnyTypeArrayToString(list, split);
    }

    template <typename T>
    static std::string AnyTypeListToString(const std::vector<T>& list, std::string_view split) {
        return AnyTypeArrayToString(list, split);
    }

    // A new array with `item` appended; no array gives a one-element array.
    template <typename T>
    static std::vector<T> AnyTypeArrayAddItem(const std::optional<std::vector<T>>& array, T item) {
        std::vector<T> result = array ? *array : std::vector<T>{};
        result.push_back(std::move(item));
        return result;
    }

private:
    template <typename T>
    static std::optional<T> ConvertPiece(std::string_view piece) {
        if constexpr (std::is_same_v<T, int>) {
            return engine::ParseInt(piece);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::ParseFloat(piece);
        } else {
            static_assert(std::is_same_v<T, std::string>, "ConvertTool converts int, float or string");
            return std::string(piece);
        }
    }

    template <typename T>
    static const char* KindName() {
        if constexpr (std::is_same_v<T, int>) return "an integer";
        else if constexpr (std::is_same_v<T, float>) return "a number";
        else return "a text";
    }

    // Shortest text that reads back to the same value; '.' as the decimal point.
    template <typename T>
    static void AppendText(std::string& text, const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            text.append(value);
        } else {
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            (void)ec;
            text.append(buffer, end);
        }
    }
};

}  // namespace zk
