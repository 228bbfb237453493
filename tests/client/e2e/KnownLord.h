#pragma once
// The stand-in server's scenario of an account that already has a lord (game 4,
// server 5): the login answers with him, 赵守城 at level 7. Shared by the road
// tests that log in.

namespace e2e {

inline constexpr const char* kKnownLord = R"(
user_id: "10001"
game_id: 4
server_id: 5
at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 user { name: "赵守城" level: 7 } } }
)";

}  // namespace e2e
