-- Script reference of the random functions.
return {
    module = "random functions",
    intro = [[
One generator shared by the scripts, for results every client must agree on (a deal both sides
replay from the same seed).

```lua
random_seed(20261217)
local hand = {}
for i = 1, 5 do
    hand[i] = random_int_with_limit(52)
end
print("hand: " .. table.concat(hand, ", "))
```
]],
    summary = "Seeded random numbers that give the same sequence for the same seed on every "
        .. "machine; all the functions share one generator.",
    functions = {
        {"random_seed", "random_seed(seed)",
         "Restarts the sequence from the seed: its fraction is dropped toward zero, values "
             .. "beyond the 64-bit range are clamped and NaN counts as 0."},
        {"random_int", "random_int() -> number", "The next signed 32-bit integer of the sequence."},
        {"random_int_with_limit", "random_int_with_limit(bound) -> number",
         "The next integer from 0 to bound - 1; 0, without advancing the sequence, for a bound "
             .. "of 0 or less."},
        {"random_long", "random_long() -> number",
         "The next signed 64-bit integer of the sequence, as a number (values beyond 2^53 lose "
             .. "their low bits)."},
        {"random_boolean", "random_boolean() -> boolean",
         "The next true or false of the sequence."},
        {"random_float", "random_float() -> number",
         "The next number in [0, 1), with 24 random bits."},
        {"random_double", "random_double() -> number",
         "The next number in [0, 1), with 53 random bits."},
    },
}
