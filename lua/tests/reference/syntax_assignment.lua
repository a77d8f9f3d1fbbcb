-- Targets without a value get nil, as in a local declaration; every target's table and key is
-- read before anything is stored.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(table.concat(parts, " "))
end
local function none() end
a, b = 7, 8
a, b = 3
show(a, b)
err = "old error"
ok, err = pcall(function() end)
show(ok, err)
p, q = "p", "q"
p, q = none()
show(p, q)
local x, y, z = 1, 2, 3
x, y, z = 5, none()
show(x, y, z)
local t = {a = 1, b = 2, c = 3}
t.a, t.b, t.c = "one"
show(t.a, t.b, t.c)
local l = {1, 2, 3}
l[1], l[2], l[3] = 9
show(#l, l[1], l[2], l[3])
-- The Lua manual's own example: a[i] is a[3], read before i is 4.
i = 3
arr = {}
i, arr[i] = i + 1, 20
show(i, arr[3], arr[4])
local old = {}
local tt = old
tt, tt.x = {}, 1
show(old.x, tt.x)
-- Keys that are calls are worked out once each, left to right.
local n = 0
local function key() n = n + 1 return n end
local k = {}
k[key()], k[key()] = "first"
show(n, k[1], k[2])
-- A store through __newindex gets nil for a target without a value.
local seen = {}
local proxy = setmetatable({}, {__newindex = function(_, key, value) seen[key] = tostring(value) end})
proxy.u, proxy.v = "u"
show(seen.u, seen.v)
-- Values beyond the targets are still evaluated.
local calls = 0
local function count() calls = calls + 1 return calls end
local only = 0
only = 1, count(), count()
show(only, calls)
-- Swapping still reads every value first.
local s1, s2 = "left", "right"
s1, s2 = s2, s1
show(s1, s2)
