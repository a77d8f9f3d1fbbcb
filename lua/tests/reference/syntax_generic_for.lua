-- A generic for takes its list adjusted to three values: an iterator alone, or with a state.
local function iter()
  local i = 0
  return function()
    i = i + 1
    if i <= 3 then return i end
  end
end
for x in iter() do print("closure " .. x) end
local t = {10, 20, 30}
for k, v in next, t do print("next " .. k .. " = " .. v) end
local function upto(n)
  return function(limit, c)
    c = (c or 0) + 1
    if c <= limit then return c end
  end, n
end
for i in upto(2) do print("state " .. i) end
for k, v in pairs({only = "one"}) do print("pairs " .. k .. " = " .. v) end
for i, v in ipairs({"a", "b"}) do print("ipairs " .. i .. " = " .. v) end
-- A list that gives more values than three: the rest is dropped.
for i in upto(1), 2, 0, 7 do print("extra " .. i) end
-- An iterator that is not a function still raises.
print((pcall(function() for x in nil do end end)))
print((pcall(function() for x in 1, 2, 3 do end end)))
print((pcall(function() local z = {} for x in z do end end)))
