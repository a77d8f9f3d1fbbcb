-- % is a - floor(a / b) * b; math.fmod keeps the dividend's sign; math.modf splits toward zero.
local function line(label, value) print(label .. " = " .. tostring(value)) end
line("5 % 3", 5 % 3)
line("-5 % 3", -5 % 3)
line("5 % -3", 5 % -3)
line("-5 % -3", -5 % -3)
line("5.5 % 2", 5.5 % 2)
line("-5.5 % 2", -5.5 % 2)
line("7 % 2.5", 7 % 2.5)
line("-7 % 7", -7 % 7)
local a, b = -5, 3
line("a % b", a % b)
line("(a - 1) % b + 1", (a - 1) % b + 1)
local cycle = {}
for i = 0, 6 do cycle[#cycle + 1] = (i - 1) % 3 end
line("(i - 1) % 3 for i = 0..6", table.concat(cycle, " "))
local list = {-4, -1, 4}
local left = {}
for i = 1, #list do left[i] = list[i] % 3 end
line("list[i] % 3", table.concat(left, " "))

line("fmod(5, 3)", math.fmod(5, 3))
line("fmod(-5, 3)", math.fmod(-5, 3))
line("fmod(5, -3)", math.fmod(5, -3))
line("fmod(7, 2)", math.fmod(7, 2))
line("fmod(5.5, 2)", math.fmod(5.5, 2))
line("fmod(-5.5, 2)", math.fmod(-5.5, 2))

local whole, fraction = math.modf(-3.7)
line("modf(-3.7)", whole .. " " .. fraction)
whole, fraction = math.modf(3.5)
line("modf(3.5)", whole .. " " .. fraction)
whole, fraction = math.modf(-3.5)
line("modf(-3.5)", whole .. " " .. fraction)
whole, fraction = math.modf(5)
line("modf(5)", whole .. " " .. fraction)
