-- Building and reading a 1e5-element table.
local t = {}
for i = 1, 100000 do
  t[i] = i * 2
end
local sum = 0
for i = 1, #t do
  sum = sum + t[i]
end
result = sum
