-- tonumber reads numbers as Lua writes them, and whole numbers in a base from 2 to 36.
local texts = {"10", " 10 ", "+5", "-5", "1e3", "1E+2", ".5", "5.", "-.5", "00012", "1.5e-1", "0x10", "0X1f",
    "-0x10", "1,5", "1 5", "", " ", "abc", "1e", "12a", "0x", "- 1", "\t7\n"}
for _, s in ipairs(texts) do
    print("[" .. s .. "] " .. tostring(tonumber(s)))
end
local based = {{"10", 2}, {"ff", 16}, {"FF", 16}, {"zz", 36}, {"Zz", 36}, {"8", 8}, {"7", 8}, {" 11 ", 2},
    {"1.5", 10}, {"12", 10}, {"0x10", 16}, {"", 10}, {"z", 35}, {"10", 36}, {"+11", 3}, {"1e2", 10}, {"  ", 16},
    {"11", 2.7}, {"1,5", 16}}
for _, c in ipairs(based) do
    print("[" .. c[1] .. "] base " .. c[2] .. " " .. tostring(tonumber(c[1], c[2])))
end
print("number 10 base 16 " .. tostring(tonumber(10, 16)))
print("number 7 " .. tostring(tonumber(7)))
print("nil " .. tostring(tonumber(nil)))
print("table " .. tostring(tonumber({})))
print("boolean " .. tostring(tonumber(true)))
print("tonumber('abc') or 0 = " .. (tonumber("abc") or 0))
local low = pcall(tonumber, "10", 1)
local high = pcall(tonumber, "10", 37)
print("base 1 raises " .. tostring(not low))
print("base 37 raises " .. tostring(not high))
