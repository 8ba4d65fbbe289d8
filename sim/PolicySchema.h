#pragma once

namespace sim {

// The policy file's fields with their defaults and bounds, as `tandory simulate --help` shows them.
inline constexpr const char* PolicySchema =
    R"(The policy (--policy FILE, JSON; every field may be left out and keeps its default):
  {
    "sessionsPerDay": {"min": 2, "max": 4},    sessions a day, drawn evenly (0 to 48)
    "sessionMinutes": {"min": 4, "max": 12},   minutes of one session (1 to 1440)
    "games": {"dice": 4, "scratch": 3, "slots": 3, "wheel": 2},
                                               weights of the strip's games when a bot picks one
    "playsPerVisit": {"min": 3, "max": 8},     plays of one game before the bot picks another
    "watchVideo": 0.6,                         chance to take a video when one is offered
    "giveUp": 0.05,                            chance after each play to leave the game early
    "claim": 0.9,                              chance to take a plain prize when not watching
    "ads": {"fillRate": 0.9, "videoSeconds": 30, "skip": 0, "fail": 0, "rewardAfterClose": 0},
                                               chance that an ad is ready; a video's length; chances
                                               that a video taken is skipped, fails, or pays late
    "buttons": {"freeWheel": 0, "shop": 0, "trade": 0, "settings": 0, "multiplier": 0,
                "noThanks": 0, "host": 0, "leave": 0},
                                               chances at each look to press these buttons
    "sessionEnd": {"pause": 1, "quit": 0, "kill": 0},
                                               weights of how a session ends
    "clockJump": {"chance": 0, "backHours": 0, "forwardHours": 0}
                                               the clock set off before a session
  }
The shipped default is assets/Simulation/DefaultPolicy.json; assets/Simulation/ChaosPolicy.json
presses every button, skips videos, quits, kills and moves the clock, often and at random.)";

}  // namespace sim
