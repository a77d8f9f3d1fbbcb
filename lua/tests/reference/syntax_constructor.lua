-- A constructor's positional fields are at 1, 2, ... whatever keyed fields stand before them.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(table.concat(parts, " "))
end
local t = {[1] = "one", [2] = "two", "first"}
show(t[1], t[2], t[3], #t)
t = {[1] = 5, 10}
show(t[1], t[2], #t)
t = {[3] = "c", "a", "b"}
show(t[1], t[2], t[3], #t)
t = {x = 1, "a", [2] = "b2", "b"}
show(t.x, t[1], t[2], #t)
local function three() return "p", "q", "r" end
t = {[1] = "x", [2] = "y", three()}
show(t[1], t[2], t[3], #t)
t = {[2] = "keyed", three()}
show(t[1], t[2], t[3], #t)
t = {[1] = "x", nil, "b"}
show(t[1], t[2])
t = {[5] = "five", "a", "b", "c", "d"}
show(t[1], t[4], t[5], #t)
t = {[1.0] = "float", "pos"}
show(t[1])
-- Without keyed fields nothing changes.
t = {1, 2, 3, n = 3}
show(#t, t[3], t.n)
t = {three(), three()}
show(#t, t[1], t[2], t[4])
