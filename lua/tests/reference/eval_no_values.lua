-- A function that ends without return, and a bare return, give no values.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local function none() end
local function bare() return end
local function find(t, x) for i = 1, #t do if t[i] == x then return i end end end
show(find({1, 2}, 9) == nil, find({1, 2}, 2))
show(select("#", none()), select("#", bare()), #{none()}, #{bare()})
show(none() == nil, (none()) == nil, select("#", (none())))
local x = none()
show(x == nil, type(x))
local t = {}
t.k = none()
show(t.k == nil)
show(none())
show((none()))
show(pcall(none))
show(select("#", pcall(none)))
local function f(...) return select("#", ..., 1) end
show(f(), f(5, 6))
local function pass(...) return ... end
show(select("#", pass()), select("#", pass(nil)), select("#", pass(nil, nil)))
show(pcall(function() local y = none() return y end))
