-- getmetatable of a table without one gives one nil; next at a table's end gives one nil.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
show(getmetatable({}))
show(getmetatable({}) == nil, type(getmetatable({})))
local mt = {}
show(getmetatable(setmetatable({}, mt)) == mt)
-- The class-copy idiom passes it on, with a metatable or without.
local function copy(t)
  local c = {}
  for k, v in pairs(t) do c[k] = v end
  return setmetatable(c, getmetatable(t))
end
local plain = copy({1, 2, x = 3})
show(#plain, plain.x, getmetatable(plain))
local Point = {}
Point.__index = Point
function Point.sum(p) return p.x + p.y end
local p = copy(setmetatable({x = 1, y = 2}, Point))
show(p:sum(), getmetatable(p) == Point)
local fields = {getmetatable({}), getmetatable({}), "last"}
show(fields[3], select("#", getmetatable({}), getmetatable({})))
-- next: the next key and its value, then one nil.
show(next({}))
show(next({5}))
show(next({5}, 1))
show(next({a = 1}, "a"))
local count = 0
local t = {1, 2, a = 3}
local k = next(t)
while k ~= nil do
  count = count + 1
  k = next(t, k)
end
show(count)
