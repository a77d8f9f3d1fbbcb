-- Metamethods come from the metatable, raw; an __index function gets the table and the key; a
-- metamethod's results are one value where one is used.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end

-- Operators read the metatable's own entries.
local mt = {}
mt.__add = function(a, b) return "add" end
mt.__sub = function(a, b) return "sub" end
mt.__mul = function(a, b) return "mul" end
mt.__div = function(a, b) return "div" end
mt.__mod = function(a, b) return "mod" end
mt.__pow = function(a, b) return "pow" end
mt.__unm = function(a, b) return a == b end
mt.__concat = function(a, b) return type(a) .. "|" .. type(b) end
local x = setmetatable({}, mt)
show(x + 1, 1 + x, x - 1, x * 2, x / 2, x % 2, x ^ 2, -x)
show(x .. "s", "s" .. x, 1 .. x)

-- A table's own field of that name is no metamethod, nor one that its __index gives.
local function fails(f) return (pcall(function() return type(f()) end)) == false end
local own = {__add = function() return "own" end}
local inherited = setmetatable({}, {__index = {__add = function() return "inherited" end}})
show(fails(function() return own + 1 end), fails(function() return inherited + 1 end))

-- The class pattern: the metatable is its own __index, methods and metamethods beside.
local Vector = {}
Vector.__index = Vector
function Vector.new(x, y) return setmetatable({x = x, y = y}, Vector) end
function Vector.__add(a, b) return Vector.new(a.x + b.x, a.y + b.y) end
function Vector.__tostring(v) return "(" .. v.x .. ", " .. v.y .. ")" end
function Vector:length2() return self.x * self.x + self.y * self.y end
local v = Vector.new(1, 2) + Vector.new(3, 4)
show(tostring(v), v:length2(), v.x)

-- Orders: a boolean of the first result; > and >= as < and <= of the swapped operands, and
-- <= without __le as not (b < a).
local log = {}
local order = {__lt = function(a, b) log[#log + 1] = a.n .. "<" .. b.n return a.n < b.n end}
local one = setmetatable({n = 1}, order)
local two = setmetatable({n = 2}, order)
show(one < two, two < one, one > two, two > one, one <= two, two <= one, one >= two, two >= one)
print(table.concat(log, " "))
local answers = {__lt = function() return 1, false end, __le = function() end}
local odd = setmetatable({}, answers)
show(odd < odd, odd <= odd, odd > odd, odd >= odd)

-- __tostring from the metatable; one value of its results.
local named = setmetatable({}, {__tostring = function() return "named", "extra" end})
show(tostring(named))
local inheritedName = setmetatable({}, setmetatable({}, {__index = {__tostring = function() return "no" end}}))
show(tostring(inheritedName) ~= "no")

-- __index functions: the table and the key.
local defaults = setmetatable({}, {__index = function(t, k) return "default " .. k end})
show(defaults.colour, defaults[1])
local lazy = setmetatable({}, {__index = function(t, k)
  local v = k * 2
  rawset(t, k, v)
  return v
end})
show(lazy[21], rawget(lazy, 21), lazy[21])
local inner = setmetatable({}, {__index = function(t, k) return t end})
local outer = setmetatable({}, {__index = inner})
show(outer.anything == inner)

-- One value where one is used: none gives nil, several their first.
local sparse = setmetatable({}, {__index = function(t, k) if k == "x" then return 1 end end})
show(sparse.x, sparse.y, sparse.y == nil)
local many = setmetatable({}, {__index = function() return 1, 2 end, __add = function() return 3, 4 end,
  __concat = function() end, __unm = function() return 5, 6 end})
show(many.k, many + many, many .. "x", -many)
show(select("#", many.k), select("#", many + 1))
