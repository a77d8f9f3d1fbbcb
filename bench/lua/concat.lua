-- String building by concatenation in a loop.
local s = ""
for i = 1, 10000 do
  s = s .. i .. ","
end
result = #s
