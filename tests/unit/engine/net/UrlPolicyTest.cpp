/*
 * Runs a table of addresses through UrlPolicy::Check and compares each verdict with the expected
 * one. The listed https addresses are allowed, plain http passes only when the host is this
 * machine, and other schemes, a missing scheme and an empty text are refused. A second test looks
 * at the wording of one refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/UrlPolicy.h"

using engine::UrlPolicy;

TEST(UrlPolicyTest, PlainHttpOnlyToThisMachine) {
    const struct {
        std::string url;
        bool allowed;
        bool loopback;
    } cases[] = {
        {"https://parque.example.org/api/login", true, false},
        {"HTTPS://parque.example.org/", true, false},
        {"https://127.0.0.1:8443/", true, true},
        {"http://localhost/api/", true, true},
        {"http://LOCALHOST:8080/x", true, true},
        {"http://127.0.0.1:5000/api/", true, true},
        {"http://127.255.10.2/", true, true},
        {"http://[::1]:9000/", true, true},
        {"http://[0:0:0:0:0:0:0:1]/", true, true},
        {"http://parque.example.org/api/", false, false},
        {"http://128.0.0.1/", false, false},
        {"http://10.0.0.1/", false, false},
        {"http://[::2]/", false, false},
        {"http://127.0.0.1.example.org/", false, false},
        {"http://localhost.example.org/", false, false},
        {"http://127.0.0.1@example.org/", false, false},  // user info, then the real host
        {"ftp://localhost/file", false, false},
        {"file:///etc/passwd", false, false},
        {"parque.example.org/api", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const UrlPolicy::Verdict verdict = UrlPolicy::Check(c.url);
        EXPECT_EQ(verdict.allowed, c.allowed) << c.url;
        // The refusal text has to be empty exactly when the address is allowed; a verdict that is
        // refused without a reason fails here.
        EXPECT_EQ(verdict.refusal.empty(), c.allowed) << c.url;
        if (c.allowed) {
            EXPECT_EQ(verdict.loopback, c.loopback) << c.url;
        }
    }
}

TEST(UrlPolicyTest, RefusalSaysWhy) {
    const std::string refusal = UrlPolicy::Check("http://parque.example.org/api/").refusal;
    EXPECT_NE(refusal.find("No se envió la petición"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("parque.example.org necesita https"), std::string::npos) << refusal;
}
