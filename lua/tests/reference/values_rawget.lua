-- rawget reads what the table itself holds, list elements included; no metatable is asked.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
show(rawget({10, 20}, 1), rawget({10, 20}, 2), rawget({10, 20}, 3))
show(rawget({10, 20, x = "x"}, "x"), rawget({10, 20}, 1.0), rawget({10, 20}, 1.5))
show(rawget({}, "missing"), rawget({1}, nil))
local hole = {1, nil, 3}
show(rawget(hole, 2), rawget(hole, 3))
local fallback = setmetatable({5}, {__index = function(t, k) return "fallback" end})
show(fallback[1], fallback[2], rawget(fallback, 1), rawget(fallback, 2))
local chained = setmetatable({}, {__index = {10, 20}})
show(chained[1], rawget(chained, 1))
-- The lazy cache: read once through __index, then held.
local calls = 0
local squares = setmetatable({}, {__index = function(t, k)
  calls = calls + 1
  local v = k * k
  rawset(t, k, v)
  return v
end})
show(squares[1], squares[2], squares[1], squares[2], calls, rawget(squares, 1), rawget(squares, 2))
-- Where the key already holds a value, rawset replaces it in place.
local list = {1, 2, 3}
rawset(list, 2, "two")
show(rawget(list, 2), #list)
