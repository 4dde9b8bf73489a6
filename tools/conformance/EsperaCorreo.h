#pragma once

#include <cstddef>
#include <functional>
#include <optional>

// How long a mailbox is watched for a code: mail may leave a service after its answer, and
// pass through a mail server on the way.
class EsperaCorreo {
public:
    EsperaCorreo() = delete;

    static constexpr double kSegundos = 60;
    // A service may mail a second code just after the first (a resend, a login of an unverified
    // account) and void the first: the newest is taken once nothing more came for this long.
    static constexpr double kCalma = 0.5;

    // Counts the messages (null when the mailbox could not be read) until there are more than
    // `antes` and the count has been still for kCalma; the last count, or null when none came.
    static std::optional<size_t> Hasta(const std::function<std::optional<size_t>()>& contar, size_t antes);
};
