-- A numeric loop of 1e6 iterations with arithmetic and a local accumulator.
local acc = 0
for i = 1, 1000000 do
  acc = acc + (i % 7) * 3 - 1
end
result = acc
