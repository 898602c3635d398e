#pragma once

// Where the About box sends the user.
inline constexpr char halvedon_homepage[] = "https://halvedon.example.org/";
inline constexpr char halvedon_mail[] = "halvedon@example.org";
