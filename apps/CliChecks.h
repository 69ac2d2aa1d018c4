#pragma once
// Command-line checks shared by the programs. CLI11's own range checks print their limits in full
// (1.79769e+308); these say what is wanted.
#include <cerrno>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

namespace zk::cli {

// A whole number of at least `least` that fits a long long.
inline CLI::Validator WholeAtLeast(long long least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno == ERANGE || value < least)
                return "must be a whole number of " + std::to_string(least) + " or more";
            return "";
        },
        "", least > 0 ? "POSITIVE" : "COUNT");
}

// A seed is 0 or more: a minus sign would wrap round silently.
inline const CLI::Validator kSeed(
    [](std::string& text) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
        (void)value;
        if (text.empty() || text.find('-') != std::string::npos || *end != '\0' || errno == ERANGE)
            return "must be a whole number from 0 to 18446744073709551615";
        return "";
    },
    "", "SEED");

}  // namespace zk::cli
