-- A minus over a parenthesised number.
print(-(1))
print(2 - -(3))
print(-(2) ^ 2)
print(-(-(4)))
print(- (0.5))
print(10 * -(2) + 1)
local x = 3
print(-(x) - -(1))
