-- unpack (t, i, j): the elements i to j, j the last index; none when j < i; j defaults to #t.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local t = {10, 20, 30, 40, 50}
show(unpack(t))
show(unpack(t, 2))
show(unpack(t, 2, 3))
show(unpack(t, 4, 7))
show(unpack(t, 3, 3))
show(unpack(t, 3, 2))
show(unpack(t, 0, 1))
show(unpack(t, -1, 1))
show(unpack(t, 6))
show(unpack({}))
show(unpack(t, 2.7, 3.2))
show(unpack({1, nil, 3}, 1, 3))
show(unpack({1, 2, 3}, nil, 2))
-- Passed on, as the usual idioms do.
local function sum(...)
  local s = 0
  for i = 1, select("#", ...) do s = s + (select(i, ...) or 0) end
  return s
end
show(sum(unpack(t, 2, 4)))
local function slice(list, i, j) return {unpack(list, i, j)} end
show(#slice(t, 2, 3), slice(t, 2, 3)[2])
show(select("#", unpack(t, 5, 1)))
