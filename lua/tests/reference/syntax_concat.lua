-- .. groups from the right: a .. b .. c is a .. (b .. c), which a __concat metamethod sees.
local Label = {}
Label.__index = Label
local function name(v)
  if type(v) == "table" then return "[" .. v.label .. "]" end
  return tostring(v)
end
Label.__concat = function(a, b) return "(" .. name(a) .. "|" .. name(b) .. ")" end
local x = setmetatable({label = "x"}, Label)
print("a" .. "b" .. x)
print(x .. "a" .. "b")
print("a" .. x .. "b")
print("a" .. "b" .. x .. "c" .. "d")
print(x .. x)
-- A metamethod that gives a table: the next one to the left gets that table.
local Join = {}
Join.__index = Join
Join.__concat = function(a, b) return setmetatable({label = name(a) .. "+" .. name(b)}, Join) end
local y = setmetatable({label = "y"}, Join)
print(("a" .. "b" .. y .. "c" .. y).label)
print((y .. y .. y).label)
-- Strings and numbers give the same text whichever way they group.
print(1 .. 2 .. 3)
print("x" .. 1.5 .. "y" .. -2)
local parts = {}
for i = 1, 200 do parts[i] = "p" .. i end
local long = ""
for i = 1, 200 do long = long .. parts[i] .. "," end
print(#long)
print(("a" .. "b") .. "c" .. ("d" .. "e"))
-- Operands are evaluated left to right, once each.
local log = ""
local function f(v) log = log .. v return v end
local r = f("a") .. f("b") .. f("c")
print(r .. " " .. log)
