-- pairs over a 10,000-entry table.
local t = {}
for i = 1, 10000 do
  t["key" .. i] = i
end
local sum = 0
for k, v in pairs(t) do
  sum = sum + v
end
result = sum
