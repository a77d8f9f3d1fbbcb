-- Unary operators after binary ones, ^ over a unary minus, keywords right before a parenthesis.
local t = {1, 2, 3}
local met, left = true, false
local x, y = 5, 2
local cases = {
    {"met and not left", met and not left},
    {"not met or not left", not met or not left},
    {"not not met", not not met},
    {"not nil == true", not nil == true},
    {"1 + #t", 1 + #t},
    {"#t * -1", #t * -1},
    {"#'abc' + -#t", #"abc" + -#t},
    {"x - -y", x - -y},
    {"x * -y", x * -y},
    {"x - - - y", x - - - y},
    {"10 - -x - -y", 10 - -x - -y},
    {"-x + y", -x + y},
    {"-x < -y", -x < -y},
    {"x > 3 and -x < 0", x > 3 and -x < 0},
    {"x == -5 or -x == -5", x == -5 or -x == -5},
    {"1 + -2^2", 1 + -2^2},
    {"-2^2", -2^2},
    {"-x^2", -x^2},
    {"2^-2", 2^-2},
    {"2 ^ - 1", 2 ^ - 1},
    {"2^-3^2 * 512", 2^-3^2 * 512},
    {"-2^-2", -2^-2},
    {"-x % 3", -x % 3},
    {"- -x", - -x},
    {"1 .. -2", 1 .. -2},
}
for _, c in ipairs(cases) do
    print(c[1] .. " -> " .. tostring(c[2]))
end

if(x > 3) then print("if(x > 3) then") end
while(x > 4)do x = x - 1 end
print("while(x > 4)do: " .. x)
local function paren() return(7) end
print("return(7): " .. paren())
local function bare() x = x + 0 return; end
bare()
print("return; parses")
for i = 1, 2 do x = x + i end;
print("end; after for: " .. x)
if x then x = x * 2 end;x = x + 1
print("end;x = x + 1: " .. x)
