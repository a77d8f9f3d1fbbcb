-- t[1] and t["1"] are two keys: a read by index never finds a text key of the same digits.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local texts = {}
texts["1"] = "text one"
texts["2"] = "text two"
show(texts[1], texts["1"], #texts)
show(unpack(texts, 1, 2))
show(table.concat(texts, ","), table.concat(texts, ",", 1, 0))
show(rawget(texts, 1), rawget(texts, "1"))

local both = {"list one"}
both["1"] = "text one"
both["3"] = "text three"
both[5] = "number five"
show(both[1], both["1"], both[3], both["3"], both[5], both["5"])
show(unpack(both, 1, 5))
show(rawget(both, 3), rawget(both, 5), rawget(both, "5"))
show(table.remove(both), both[1], both["1"])

-- A key of digits past the list, then the list grows up to it: still two keys.
local grow = {}
grow["2"] = "text"
grow[1] = "a"
grow[2] = "b"
show(#grow, grow[2], grow["2"])
local n = 0
for k, v in pairs(grow) do n = n + 1 end
show(n)
