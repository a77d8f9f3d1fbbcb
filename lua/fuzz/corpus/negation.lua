-- A minus over parenthesised numbers, which both parsers fold alike.
local x = 3
return -(1), 2 - -(3), -(2) ^ 2, -((0.5)), x * -(x), -(-1)
