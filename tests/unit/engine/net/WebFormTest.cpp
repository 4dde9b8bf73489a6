/*
 * Pins the exact text WebForm produces: Escape for single values, then Add and Encode for whole
 * forms, whose fields come out in the order they were added.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/WebForm.h"

using engine::WebForm;

TEST(WebFormTest, EscapesFormStyle) {
    const struct {
        // A std::string can hold a zero byte. The row with one passes the length 3, since the
        // literal alone would end after the a.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b  c", "a+b++c"},
        {"+", "%2B"},
        {"&=?#/%", "%26%3D%3F%23%2F%25"},
        {"Ñandú & co", "%C3%91and%C3%BA+%26+co"},
        {"user@mail.com", "user%40mail.com"},
        {"\n\t", "%0A%09"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7f\xff", "%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebForm::Escape(c.text), c.escaped) << c.text;
}

TEST(WebFormTest, EncodesFieldsInOrder) {
    EXPECT_EQ(WebForm().Encode(), "");

    WebForm form;
    // Add hands back the form, so calls chain; numbers are stored as text, which is why the second
    // field reads "42" below.
    form.Add("Email", "ana@x.es").Add("id_personaje", 42).Add("Contrasena", "a b&c").Add("vacio", "").Add("n", -7);
    EXPECT_EQ(form.Encode(), "Email=ana%40x.es&id_personaje=42&Contrasena=a+b%26c&vacio=&n=-7");
    ASSERT_EQ(form.Fields().size(), 5u);
    EXPECT_EQ(form.Fields()[1].value, "42");

    // Names are escaped like values; repeated names are kept, not merged.
    EXPECT_EQ(WebForm().Add("a b", "1").Add("a b", "2").Encode(), "a+b=1&a+b=2");
}
